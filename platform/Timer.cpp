/*
 * Wraps a precise QTimer. Each timeout hands OnTimer, if one is set, to RunHandler with this timer
 * as sender.
 */
#include "platform/Timer.h"

#include "platform/Application.h"

TTimer::TTimer(QObject* owner) : QObject(owner)
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (OnTimer)
            RunHandler([this] { OnTimer(this); });
    });
}

void TTimer::SetEnabled(bool enabled)
{
    if (enabled && !timer_.isActive())
        timer_.start();
    else if (!enabled)
        timer_.stop();
}
