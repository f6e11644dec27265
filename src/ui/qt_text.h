#pragma once

#include <QString>
#include <string>

// The engine's texts are std::string; the window's are QString.
inline QString ToQt(const std::string& text)
{
    return QString::fromStdString(text);
}
inline std::string FromQt(const QString& text)
{
    return text.toStdString();
}
