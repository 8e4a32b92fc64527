// SPDX-License-Identifier: GPL-3.0-or-later
// The test programs' entry: a Qt application on the offscreen platform (unless
// another is asked for), then GoogleTest.
#include "components/MessageSeam.h"

#include <QApplication>
#include <iostream>
#include <gtest/gtest.h>

namespace {
void unrecordedMessage(const MessageSeam::Shown &m)
{
    std::cerr << "message box \"" << m.caption.toStdString() << "\": " << m.text.toStdString() << "\n";
}
} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("ZIRBEL_BUILD_DIR"))
        qputenv("ZIRBEL_BUILD_DIR", ZIRBEL_TEST_BUILD_DIR);
    if (!qEnvironmentVariableIsSet("ZIRBEL_SOURCE_DIR"))
        qputenv("ZIRBEL_SOURCE_DIR", ZIRBEL_TEST_SOURCE_DIR);
    QApplication app(argc, argv);
    // A message box that nobody records is written out, never shown: on the
    // offscreen platform a modal box would wait for ever.
    MessageSeam::setHandler(unrecordedMessage);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
