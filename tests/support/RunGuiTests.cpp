#include "tests/support/GuiTest.h"

#include "app/Startup.h"
#include "platform/Application.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QtGlobal>

#include <memory>

namespace {

// Every test starts with settings of its own, empty, in a folder of its own: no test sees the
// user's settings or another test's, and each starts as a very first start does. The folder
// stays until the next test starts, for what a test's windows keep when the program ends.
class PrivateSettings : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override
    {
        folder_ = std::make_unique<QTemporaryDir>();
        SettingsStore::UsePrivateFolder(folder_->path());
    }
    std::unique_ptr<QTemporaryDir> folder_;
};

}  // namespace

int RunGuiTests(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new PrivateSettings);
    PrepareProcess();
    TApplication application(argc, argv);
    ConnectApplication(application);
    return RUN_ALL_TESTS();
}
