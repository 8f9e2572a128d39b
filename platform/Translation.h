#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QTranslator;

// The interface's language can change while the program runs. Every text built from a
// catalogue (tr()) is built again then: whoever shows such a text registers how it is made.

// Replaces the catalogues installed here before by these (Qt's .qm files, in resources or on
// disk; one that cannot be loaded is left out) and has every registered text built again.
// Works before the application object exists too: the catalogues are then installed with it
// (InstallCatalogues once more) and meanwhile answer Translated.
void InstallCatalogues(const QStringList& files);
// The catalogues' translation of a source text, looked up directly, so that it works before
// and without an application object; the source text itself when none has it.
QString Translated(const char* context, const char* source);

// Runs apply at once and again after every change of the language, as long as owner lives.
void Translate(QObject* owner, std::function<void()> apply);
// The same, but a later call with the same owner and slot replaces the earlier one: for a
// text that is built anew from time to time (a status text with its numbers).
void TranslateAs(QObject* owner, const char* slot, std::function<void()> apply);
// Runs after every registered text has been built again; for what depends on all of them,
// such as the access keys of a menu bar.
void AfterTranslation(QObject* owner, std::function<void()> apply);
