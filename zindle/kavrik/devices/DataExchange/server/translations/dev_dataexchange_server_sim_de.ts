<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>dxdevice::Server</name>
    <message>
        <source>Connection from %1 refused</source>
        <translation>Verbindung von %1 abgewiesen</translation>
    </message>
    <message>
        <source>Connection from %1 dropped: a message left incomplete for %2 s</source>
        <translation>Verbindung von %1 getrennt: eine Nachricht blieb %2 s lang unvollständig</translation>
    </message>
    <message>
        <source>Connection from %1 dropped: no complete message within %2 s</source>
        <translation>Verbindung von %1 getrennt: keine vollständige Nachricht innerhalb von %2 s</translation>
    </message>
    <message>
        <source>Bind address %1 is no numeric address</source>
        <translation>Die Bindeadresse %1 ist keine numerische Adresse</translation>
    </message>
    <message>
        <source>Allowed client %1 is no numeric address</source>
        <translation>Der erlaubte Client %1 ist keine numerische Adresse</translation>
    </message>
</context>
</TS>
