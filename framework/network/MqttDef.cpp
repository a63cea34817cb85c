/*
 * Sets the default client id and host, bounded by their field sizes.
 */
#include "network/MqttDef.h"

#include "dbmodel/UsrVariable.h"

MqttDef::MqttDef()
{
    usrCopyField(clientId, sizeof clientId, "ovsMQTT");
    usrCopyField(host, sizeof host, "localhost");
}
