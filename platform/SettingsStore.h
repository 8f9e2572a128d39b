#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

class QSettings;

// Values a program keeps between its runs, by key, in the platform's standard place for the
// named program (on Linux an ini file under ~/.config, on Windows the registry, on macOS a
// property list). Every change is written at once, so a run that ends abruptly loses nothing.
// Only a regular file is read: when the file is something else (a FIFO, a device, a folder),
// a warning goes to stderr, the defaults are used and changes are kept for this run only.
class SettingsStore {
public:
    SettingsStore(const QString& organization, const QString& application);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // From now on every store keeps its values in a file of its own in this folder instead,
    // so that tests never see the user's settings or one another's. Empty: the standard place.
    static void UsePrivateFolder(const QString& folder);

    // Where the values are kept: the file, or the registry key on Windows.
    QString FileName() const;

    bool Contains(const QString& key) const;
    // An invalid QVariant when nothing is kept under the key.
    QVariant Value(const QString& key) const;
    void SetValue(const QString& key, const QVariant& value);
    void Remove(const QString& key);

private:
    QString fileName_;
    // None when the file is not a regular one; the values of this run are then kept here.
    std::unique_ptr<QSettings> settings_;
    QVariantMap unsaved_;
};
