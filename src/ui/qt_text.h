#pragma once

#include <QString>
#include <string>
#include <string_view>

// The engine's texts are std::string; the window's are QString.
inline QString ToQt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string FromQt(const QString& text)
{
    return text.toStdString();
}
