#include "platform/Settings.h"

#include <QCoreApplication>
#include <QSettings>

namespace {

QSettings Store()
{
    // An INI file of the user's, named after the program, on every platform alike.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::applicationName());
}

}  // namespace

bool TSettings::ReadBool(const QString& key, bool fallback)
{
    return Store().value(key, fallback).toBool();
}

void TSettings::WriteBool(const QString& key, bool value)
{
    QSettings settings = Store();
    settings.setValue(key, value);
    settings.sync();
}
