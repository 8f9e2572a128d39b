#include "tests/support/GuiTest.h"

#include "app/Startup.h"
#include "platform/Application.h"

#include <gtest/gtest.h>

#include <QtGlobal>

int RunGuiTests(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    PrepareProcess();
    TApplication application(argc, argv);
    ConnectApplication(application);
    return RUN_ALL_TESTS();
}
