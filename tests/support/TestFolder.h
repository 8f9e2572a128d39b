#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

// The bytes of a file, or a marker that cannot be mistaken for any file's content.
inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A temporary folder for the files one test reads and writes, removed with the test.
class TestFolder {
public:
    QString Root() const { return dir_.path(); }
    QString Path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

    QString Write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    // Every file in the folder with its bytes.
    std::map<QString, QByteArray> Files() const
    {
        std::map<QString, QByteArray> files;
        for (const QString& name : QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden))
            files[name] = ReadFile(Path(name));
        return files;
    }

private:
    QTemporaryDir dir_;
};
