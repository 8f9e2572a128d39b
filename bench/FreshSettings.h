#pragma once

#include "platform/SettingsStore.h"

#include <QTemporaryDir>

namespace bench {

// The windows start as at a very first start, whatever the user's own settings hold (an
// interval level kept from a session would add its columns to every measurement).
inline void UseFreshSettings()
{
    static QTemporaryDir folder;
    SettingsStore::UsePrivateFolder(folder.path());
}

}  // namespace bench
