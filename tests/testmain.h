// The main() of every test program: the test's object run by Qt Test in an application
// at the window's resolution, with our widgets' accessible interfaces installed. A test
// that links the platform runs in the program's own TApplication, which installs them;
// a test of the widgets alone cannot include the platform and runs in a QApplication.
#pragma once

#include <QAccessible>
#include <QTest>

#if __has_include("platform/forms.h")
#include "platform/forms.h"
using TestApplication = TApplication;
inline void InstallTestAccessibility() {}
#else
#include <QApplication>

#include "widgets/linetext/linetextaccessible.h"
#include "widgets/outline/outlineaccessible.h"
using TestApplication = QApplication;
inline void InstallTestAccessibility()
{
    QAccessible::installFactory(LineTextEditAccessibleFactory);
    QAccessible::installFactory(OutlineViewAccessibleFactory);
}
#endif

#define BSTREE_TEST_MAIN(TestClass)                 \
    int main(int argc, char** argv)                 \
    {                                               \
        TestApplication app(argc, argv);            \
        app.setAttribute(Qt::AA_Use96Dpi, true);    \
        InstallTestAccessibility();                 \
        TestClass test;                             \
        QTEST_SET_MAIN_SOURCE_PATH                  \
        return QTest::qExec(&test, argc, argv);     \
    }
