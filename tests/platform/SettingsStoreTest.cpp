/*
 * Checks SettingsStore against what lies at its file path: a FIFO or a folder in place of the ini
 * file gives an empty store that still holds values set during its own life and leaves the path as
 * it was, while a regular file carries a value from one store to the next. Each test points the
 * store at a temporary folder with UsePrivateFolder and clears that again at the end.
 */
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <functional>

namespace {

// One way to put something other than a regular file at a path; make returns whether that
// succeeded.
struct NotAFile {
    const char* name;
    std::function<bool(const QString& path)> make;
};

// Reading a FIFO would wait for a writer that never comes; a folder cannot be read at all.
// Either way the store starts from the defaults and keeps what it is given for this run only.
TEST(SettingsStore, ASettingsFileThatIsNotARegularFileGivesTheDefaultsAndIsLeftAlone)
{
    const std::vector<NotAFile> cases = {
        {"FIFO", [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
        {"folder", [](const QString& path) { return QDir().mkdir(path); }},
    };
    for (const NotAFile& notAFile : cases) {
        SCOPED_TRACE(notAFile.name);
        QTemporaryDir folder;
        SettingsStore::UsePrivateFolder(folder.path());
        const QString file = QDir(folder.path()).filePath("Test.ini");
        ASSERT_TRUE(notAFile.make(file));
        {
            SettingsStore store("Morvik", "Test");
            EXPECT_EQ(store.FileName(), file);
            EXPECT_FALSE(store.Contains("Vis/Konfidensinterval"));
            EXPECT_FALSE(store.Value("Vis/Konfidensinterval").isValid());
            store.SetValue("Vis/Konfidensinterval", "95 %");
            EXPECT_EQ(store.Value("Vis/Konfidensinterval").toString(), "95 %");
            store.Remove("Vis/Konfidensinterval");
            EXPECT_FALSE(store.Contains("Vis/Konfidensinterval"));
        }
        struct stat status {};
        ASSERT_EQ(::lstat(QFile::encodeName(file).constData(), &status), 0);
        EXPECT_FALSE(S_ISREG(status.st_mode));
        SettingsStore::UsePrivateFolder(QString());
    }
}

TEST(SettingsStore, ARegularFileKeepsItsValuesBetweenStores)
{
    QTemporaryDir folder;
    SettingsStore::UsePrivateFolder(folder.path());
    SettingsStore("Morvik", "Test").SetValue("Vis/Konfidensinterval", "95 %");
    EXPECT_EQ(SettingsStore("Morvik", "Test").Value("Vis/Konfidensinterval").toString(), "95 %");
    SettingsStore::UsePrivateFolder(QString());
}

}  // namespace
