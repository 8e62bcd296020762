// One QApplication for all tests of an executable, on the offscreen platform unless the test
// run asks for another. The offscreen platform's one screen is 800 by 600 pixels unless it is
// told otherwise: the tests run on two, as desktops have them, side by side (screens.json).

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TARVEL_TEST_SCREENS);
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
