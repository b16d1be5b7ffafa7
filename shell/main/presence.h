#pragma once

#include "middleware/mqtt/mqtt_client.h"

#include <QTimer>

namespace quvex {

/// Can tell an MQTT broker every half minute who is signed in where. The program names no broker, and switches on
/// neither the client nor the timer.
class Presence : public QObject
{
public:
    explicit Presence(QObject *owner);

    TMQTTClient MQTTClient1;
    QTimer mqttTimer;

private:
    void mqttTimerTimer();

    const QDateTime m_loginTime = QDateTime::currentDateTime();
};

} // namespace quvex
