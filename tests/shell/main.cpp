// The window tests run the real widgets on Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>
#include <memory>

#include "shell/shell_resources.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no window system.
    if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    if (!shell::InstallTranslations(app)) {
        fprintf(stderr, "Qt's Turkish translation (qtbase_tr.qm) is missing\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
