#pragma once

#include <QFrame>
#include <functional>

class QLabel;
class QMainWindow;
class QPushButton;
class QToolButton;

// A bar above a window's main content that offers one thing without stopping the user: a
// text, a button that takes the offer and a button that closes the bar. Hidden until an offer
// is made; taking the offer or closing the bar hides it again.
class TOfferBar : public QFrame {
    Q_OBJECT
public:
    // Puts a new bar above the window's central widget, in a frame that takes its place, so
    // that the content keeps every pixel while the bar is hidden.
    static TOfferBar* AboveCentralWidget(QMainWindow& window);

    void Offer(const QString& text, const QString& action, std::function<void()> take);
    // Texts built again when the language changes.
    void Offer(std::function<QString()> text, std::function<QString()> action, std::function<void()> take);
    void Withdraw();
    bool Offered() const;

    QString Text() const;
    QPushButton* ActionButton() const { return action_; }
    QToolButton* CloseButton() const { return close_; }

private:
    explicit TOfferBar(QWidget* parent);
    void Take();

    QLabel* text_;
    QPushButton* action_;
    QToolButton* close_;
    std::function<void()> take_;
};
