<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>zumiodevice::Zumio</name>
    <message>
        <source>Trying to find Zumio ...</source>
        <translation>Zumio wird gesucht …</translation>
    </message>
    <message>
        <source>Trying to connect to %1</source>
        <translation>Verbindung mit %1 wird hergestellt …</translation>
    </message>
    <message>
        <source>Successfully connected to Zumio at %1</source>
        <translation>Mit dem Zumio an %1 verbunden</translation>
    </message>
    <message>
        <source>No Zumio found</source>
        <translation>Kein Zumio gefunden</translation>
    </message>
    <message>
        <source>Did not find a Zumio at %1</source>
        <translation>Kein Zumio an %1 gefunden</translation>
    </message>
    <message>
        <source>Connection to Zumio at %1 closed</source>
        <translation>Verbindung zum Zumio an %1 getrennt</translation>
    </message>
</context>
</TS>
