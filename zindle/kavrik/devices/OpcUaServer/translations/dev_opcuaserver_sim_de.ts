<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>opcuadevice::OPCUA_Server</name>
    <message>
        <source>Listening on port %1</source>
        <translation>Wartet an Portnummer %1 auf Verbindungen</translation>
    </message>
    <message>
        <source>The OPC UA server on port %1 could not start</source>
        <translation>Der OPC-UA-Server an Portnummer %1 konnte nicht starten</translation>
    </message>
    <message>
        <source>Node read %1 with value %2</source>
        <translation>Knoten %1 mit dem Wert %2 gelesen</translation>
    </message>
    <message>
        <source>Node written %1 with value %2</source>
        <translation>Knoten %1 mit dem Wert %2 geschrieben</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>Schreibzugriff</translation>
    </message>
</context>
<context>
    <name>opcuadevice::OpcUaServer</name>
    <message>
        <source>The previous server did not stop within 1 s; not started again</source>
        <translation>Der vorige Server hat nicht innerhalb von 1 s angehalten; er wird nicht erneut gestartet</translation>
    </message>
</context>
<context>
    <name>opcuadevice::ServerTexts</name>
    <message>
        <source>Discovery URL &quot;%1&quot; is no host name, address or network interface: the default host is announced</source>
        <translation>Die Discovery-URL „%1“ ist weder Hostname noch Adresse noch Netzwerkschnittstelle: Der voreingestellte Host wird angekündigt</translation>
    </message>
</context>
</TS>
