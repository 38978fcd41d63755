<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>tyk::opcua::ServerCore</name>
    <message>
        <source>Session refused: %1 sessions on the connection of client %2 already (at most %3 per connection)</source>
        <translation>Sitzung abgewiesen: Auf der Verbindung des Clients %2 bestehen schon %1 Sitzungen (höchstens %3 je Verbindung)</translation>
    </message>
    <message>
        <source>Session refused: %1 sessions on the connection of the client already (at most %3 per connection)</source>
        <translation>Sitzung abgewiesen: Auf der Verbindung des Clients bestehen schon %1 Sitzungen (höchstens %3 je Verbindung)</translation>
    </message>
    <message>
        <source>Session refused: %1 sessions of client %2 already (at most %3 per client)</source>
        <translation>Sitzung abgewiesen: Der Client %2 hat schon %1 Sitzungen (höchstens %3 je Client)</translation>
    </message>
    <message>
        <source>Session refused: %1 sessions of the client already (at most %3 per client)</source>
        <translation>Sitzung abgewiesen: Der Client hat schon %1 Sitzungen (höchstens %3 je Client)</translation>
    </message>
    <message>
        <source>Session refused: %1 sessions open already</source>
        <translation>Sitzung abgewiesen: Es bestehen schon %1 Sitzungen</translation>
    </message>
</context>
</TS>
