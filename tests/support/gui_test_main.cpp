// One QApplication for all tests of an executable, on the offscreen platform unless the test
// run asks for another. The offscreen platform's screen is 800 by 600 pixels unless it is told
// otherwise: the tests run on one of 1920 by 1080, as desktops have, or on the screens the file
// that TARVEL_TEST_SCREENS names describes.

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        QByteArray screens = qgetenv("TARVEL_TEST_SCREENS");
        if (screens.isEmpty())
            screens = TARVEL_TEST_SCREENS_DIR "/one_screen.json";
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens);
    }
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
