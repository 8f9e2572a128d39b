#include "platform/SettingsStore.h"

#include <QDir>
#include <QSettings>

namespace {

QString& PrivateFolder()
{
    static QString folder;
    return folder;
}

}  // namespace

SettingsStore::SettingsStore(const QString& organization, const QString& application)
{
    if (PrivateFolder().isEmpty())
        settings_ = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, organization,
                                                application);
    else
        settings_ = std::make_unique<QSettings>(QDir(PrivateFolder()).filePath(application + QStringLiteral(".ini")),
                                                QSettings::IniFormat);
}

SettingsStore::~SettingsStore() = default;

void SettingsStore::UsePrivateFolder(const QString& folder)
{
    PrivateFolder() = folder;
}

QString SettingsStore::FileName() const
{
    return settings_->fileName();
}

bool SettingsStore::Contains(const QString& key) const
{
    return settings_->contains(key);
}

QVariant SettingsStore::Value(const QString& key) const
{
    return settings_->value(key);
}

void SettingsStore::SetValue(const QString& key, const QVariant& value)
{
    if (settings_->contains(key) && settings_->value(key) == value)
        return;
    settings_->setValue(key, value);
    settings_->sync();
}

void SettingsStore::Remove(const QString& key)
{
    if (!settings_->contains(key))
        return;
    settings_->remove(key);
    settings_->sync();
}
