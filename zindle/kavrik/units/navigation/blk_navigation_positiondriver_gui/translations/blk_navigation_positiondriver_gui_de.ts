<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TYK GmbH Position Driver</name>
    <message>
        <source>Drive</source>
        <translation>Fahren</translation>
    </message>
    <message>
        <source>Turn</source>
        <translation>Drehen</translation>
    </message>
    <message>
        <source>Holonomic</source>
        <translation>Holonom</translation>
    </message>
    <message>
        <source>Nonholonomic</source>
        <translation>Nichtholonom</translation>
    </message>
    <message>
        <source>Velocity ramp</source>
        <translation>Geschwindigkeitsrampe</translation>
    </message>
    <message>
        <source>Angular velocity ramp</source>
        <translation>Drehgeschwindigkeitsrampe</translation>
    </message>
    <message>
        <source>Active movement</source>
        <translation>Aktive Bewegung</translation>
    </message>
</context>
</TS>
