#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

// A timer whose handler runs under the error report. Enabling a running timer changes nothing.
class TTimer : public QObject {
    Q_OBJECT
public:
    explicit TTimer(QObject* owner = nullptr);

    bool Enabled() const { return timer_.isActive(); }
    void SetEnabled(bool enabled);
    int Interval() const { return timer_.interval(); }
    void SetInterval(int milliseconds) { timer_.setInterval(milliseconds); }
    // Milliseconds until the next firing, or -1 when disabled.
    int RemainingTime() const { return timer_.remainingTime(); }

    std::function<void(QObject* Sender)> OnTimer;

private:
    QTimer timer_;
};
