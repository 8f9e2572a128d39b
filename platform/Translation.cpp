/*
 * Keeps the loaded catalogues in one global guarded by a shared mutex, and a never-destroyed
 * LanguageEvents object. InstallCatalogues swaps the catalogues and then emits Changed, which
 * reruns every registered text, before Settled, so AfterTranslation callbacks see all texts
 * rebuilt. Each registered text is a TranslatedText child of its owner, so it dies with the owner.
 * TranslateAs names that child after its slot, so a later call can find and retire the earlier
 * one.
 */
#include "platform/Translation.h"

#include <QCoreApplication>
#include <QTranslator>

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <vector>

namespace {

class LanguageEvents : public QObject {
    Q_OBJECT
public:
    static LanguageEvents& Instance()
    {
        // Never destroyed: texts may be registered by objects that outlive any static order.
        static auto* events = new LanguageEvents;
        return *events;
    }

signals:
    void Changed();
    void Settled();
};

// A registered text, as a child of its owner.
class TranslatedText : public QObject {
    Q_OBJECT
public:
    TranslatedText(QObject* owner, std::function<void()> apply) : QObject(owner), apply_(std::move(apply))
    {
        // With this as context, the connection ends when the text is deleted.
        connection_ = connect(&LanguageEvents::Instance(), &LanguageEvents::Changed, this, [this] { apply_(); });
    }
    void Retire()
    {
        // deleteLater keeps the object alive until the event loop runs, so disconnecting first
        // stops a Changed in between from running the old apply. Clearing the name hides it from
        // the next findChild.
        disconnect(connection_);
        setObjectName(QString());
        deleteLater();
    }
    void Apply() { apply_(); }

private:
    std::function<void()> apply_;
    QMetaObject::Connection connection_;
};

struct Catalogues {
    std::shared_mutex lock;
    std::vector<std::unique_ptr<QTranslator>> loaded;
    bool installed = false;
};

Catalogues& Installed()
{
    static auto* catalogues = new Catalogues;
    return *catalogues;
}

}  // namespace

void InstallCatalogues(const QStringList& files)
{
    Catalogues& catalogues = Installed();
    {
        std::unique_lock guard(catalogues.lock);
        QCoreApplication* application = QCoreApplication::instance();
        // Only translators that went into a live application are removed there, before their
        // owners are replaced and destroyed.
        if (catalogues.installed)
            for (const auto& translator : catalogues.loaded)
                QCoreApplication::removeTranslator(translator.get());
        std::vector<std::unique_ptr<QTranslator>> fresh;
        for (const QString& file : files) {
            auto translator = std::make_unique<QTranslator>();
            if (translator->load(file))
                fresh.push_back(std::move(translator));
        }
        catalogues.loaded = std::move(fresh);
        // With no application yet, installed stays false, so the next call skips removal and
        // installs afresh.
        catalogues.installed = application != nullptr;
        if (application)
            for (const auto& translator : catalogues.loaded)
                QCoreApplication::installTranslator(translator.get());
    }
    // Emitted after the lock is released, because apply callbacks may call Translated, which takes
    // the shared lock.
    emit LanguageEvents::Instance().Changed();
    emit LanguageEvents::Instance().Settled();
}

QString Translated(const char* context, const char* source)
{
    Catalogues& catalogues = Installed();
    std::shared_lock guard(catalogues.lock);
    // As the application does: the catalogue installed last is asked first.
    for (auto it = catalogues.loaded.rbegin(); it != catalogues.loaded.rend(); ++it) {
        const QString text = (*it)->translate(context, source);
        // A null result means the catalogue lacks the text, while an empty string may be a real
        // translation.
        if (!text.isNull())
            return text;
    }
    return QString::fromUtf8(source);
}

void Translate(QObject* owner, std::function<void()> apply)
{
    (new TranslatedText(owner, std::move(apply)))->Apply();
}

void TranslateAs(QObject* owner, const char* slot, std::function<void()> apply)
{
    const QString name = QStringLiteral("translated:") + QString::fromLatin1(slot);
    if (auto* earlier = owner->findChild<TranslatedText*>(name, Qt::FindDirectChildrenOnly))
        earlier->Retire();
    auto* text = new TranslatedText(owner, std::move(apply));
    text->setObjectName(name);
    text->Apply();
}

void AfterTranslation(QObject* owner, std::function<void()> apply)
{
    // The owner as context drops the connection when the owner is destroyed.
    QObject::connect(&LanguageEvents::Instance(), &LanguageEvents::Settled, owner, std::move(apply));
}

#include "Translation.moc"
