#include <gtest/gtest.h>

#include <QApplication>

// One QApplication for every window test. Without a display (CI, test discovery at build time)
// the widgets are drawn offscreen.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
