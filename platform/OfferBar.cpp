/*
 * Shows one offer at a time in a tinted bar above a window's content. Offer stores the callback
 * and the text builders and shows the bar. Withdraw, reached from the close button and from Take,
 * clears the callback and hides the bar. Offered simply reports whether a callback is held, so it
 * turns false as soon as the offer is taken or closed.
 */
#include "platform/OfferBar.h"

#include "platform/Translation.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TOfferBar* TOfferBar::AboveCentralWidget(QMainWindow& window)
{
    // The content is detached from the window, not deleted, and moves into the new frame below the
    // bar.
    QWidget* content = window.takeCentralWidget();
    auto* frame = new QWidget(&window);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new TOfferBar(frame);
    layout->addWidget(bar);
    // Stretch 1 gives the content all height the bar leaves, and all of it while the bar is
    // hidden.
    if (content)
        layout->addWidget(content, 1);
    window.setCentralWidget(frame);
    // Gives the content the keyboard focus again in its new frame.
    if (content)
        content->setFocus();
    return bar;
}

TOfferBar::TOfferBar(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    // A light tint of the highlight colour sets the bar apart from the table below it.
    QPalette tinted = palette();
    QColor tint = tinted.color(QPalette::Highlight);
    // Alpha 40 of 255 is about 16 % of the highlight colour over the window.
    tint.setAlpha(40);
    tinted.setColor(QPalette::Window, tint);
    setPalette(tinted);

    text_ = new QLabel(this);
    text_->setWordWrap(true);
    action_ = new QPushButton(this);
    action_->setAutoDefault(false);
    close_ = new QToolButton(this);
    close_->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close_->setAutoRaise(true);
    Translate(close_, [this] {
        close_->setAccessibleName(tr("Luk"));
        close_->setToolTip(tr("Luk"));
    });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 3, 3);
    layout->addWidget(text_, 1);
    layout->addWidget(action_);
    layout->addWidget(close_);

    connect(action_, &QPushButton::clicked, this, &TOfferBar::Take);
    connect(close_, &QToolButton::clicked, this, &TOfferBar::Withdraw);
    // Nothing is visible until the first Offer.
    hide();
}

void TOfferBar::Offer(const QString& text, const QString& action, std::function<void()> take)
{
    // Fixed texts become builders returning copies, so both overloads take the same path.
    Offer([text] { return text; }, [action] { return action; }, std::move(take));
}

void TOfferBar::Offer(std::function<QString()> text, std::function<QString()> action, std::function<void()> take)
{
    TranslateAs(this, "offer", [this, text = std::move(text), action = std::move(action)] {
        text_->setText(text());
        action_->setText(action());
        setAccessibleName(text_->text());
    });
    // A new offer replaces the previous callback; the earlier one can no longer be taken.
    take_ = std::move(take);
    show();
}

void TOfferBar::Withdraw()
{
    take_ = nullptr;
    hide();
}

bool TOfferBar::Offered() const
{
    return static_cast<bool>(take_);
}

QString TOfferBar::Text() const
{
    return text_->text();
}

void TOfferBar::Take()
{
    // The offer is gone once taken; what taking it does may make a new one.
    const std::function<void()> take = std::move(take_);
    Withdraw();
    // The callback may be empty when Offer was given an empty function.
    if (take)
        take();
}
