#include "platform/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <cstdio>

namespace {

QString& PrivateFolder()
{
    static QString folder;
    return folder;
}

// Where QSettings keeps a program's values as a file: the private folder's, or on Linux and the
// other Unix systems but macOS the one under the user's configuration folder. Empty where the
// platform keeps them elsewhere (the registry, a property list).
QString SettingsFile(const QString& organization, const QString& application)
{
    if (!PrivateFolder().isEmpty())
        return QDir(PrivateFolder()).filePath(application + QStringLiteral(".ini"));
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + organization +
           QLatin1Char('/') + application + QStringLiteral(".conf");
#else
    Q_UNUSED(organization);
    Q_UNUSED(application);
    return QString();
#endif
}

// Reading a FIFO would wait for a writer, and a device might never end: only a regular file,
// or none at all, is read.
bool Readable(const QString& fileName)
{
    const QFileInfo info(fileName);
    return !info.exists() || info.isFile();
}

void WarnUnreadable(const QString& fileName)
{
    // Said once a run, however often the store is opened.
    static bool warned = false;
    if (warned)
        return;
    warned = true;
    const QByteArray text = QCoreApplication::translate("SettingsStore",
                                                        "Advarsel: indstillingsfilen \"%1\" er ikke en almindelig fil; "
                                                        "den læses ikke, og der gemmes intet i den. "
                                                        "Standardindstillingerne bruges.\n")
                                .arg(QDir::toNativeSeparators(fileName))
                                .toLocal8Bit();
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stderr);
    std::fflush(stderr);
}

}  // namespace

SettingsStore::SettingsStore(const QString& organization, const QString& application)
    : fileName_(SettingsFile(organization, application))
{
    if (!fileName_.isEmpty() && !Readable(fileName_)) {
        WarnUnreadable(fileName_);
        return;
    }
    if (fileName_.isEmpty())
        settings_ = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, organization,
                                                application);
    else
        settings_ = std::make_unique<QSettings>(fileName_, QSettings::IniFormat);
}

SettingsStore::~SettingsStore() = default;

void SettingsStore::UsePrivateFolder(const QString& folder)
{
    PrivateFolder() = folder;
}

QString SettingsStore::FileName() const
{
    return settings_ ? settings_->fileName() : fileName_;
}

bool SettingsStore::Contains(const QString& key) const
{
    return settings_ ? settings_->contains(key) : unsaved_.contains(key);
}

QVariant SettingsStore::Value(const QString& key) const
{
    return settings_ ? settings_->value(key) : unsaved_.value(key);
}

void SettingsStore::SetValue(const QString& key, const QVariant& value)
{
    if (Contains(key) && Value(key) == value)
        return;
    if (!settings_) {
        unsaved_.insert(key, value);
        return;
    }
    settings_->setValue(key, value);
    settings_->sync();
}

void SettingsStore::Remove(const QString& key)
{
    if (!Contains(key))
        return;
    if (!settings_) {
        unsaved_.remove(key);
        return;
    }
    settings_->remove(key);
    settings_->sync();
}
