#include "app/Startup.h"
#include "platform/Application.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

// One application for the whole run, on the offscreen platform unless told otherwise, set up
// as the program sets itself up.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    PrepareProcess();
    TApplication application(argc, argv);
    ConnectApplication(application);
    return RUN_ALL_TESTS();
}
