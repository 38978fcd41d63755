<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<!-- The robot device's view texts, in the context the editor looks device texts up in when
     the device description has no entry for them. -->
<context>
    <name>canvo::sdf::ActorTypeRegistry</name>
    <message>
        <source>Sequence number</source>
        <translation>Sequenznummer</translation>
    </message>
    <message>
        <source>Time stamp</source>
        <translation>Zeitstempel</translation>
    </message>
    <message>
        <source>Frame ID</source>
        <translation>Frame-ID</translation>
    </message>
    <message>
        <source>Minimum angle \[deg]</source>
        <translation>Minimaler Winkel [Grad]</translation>
    </message>
    <message>
        <source>Maximum angle \[deg]</source>
        <translation>Maximaler Winkel [Grad]</translation>
    </message>
    <message>
        <source>Angle increment \[deg]</source>
        <translation>Winkelschritt [Grad]</translation>
    </message>
    <message>
        <source>Time increment \[s]</source>
        <translation>Zeitschritt [s]</translation>
    </message>
    <message>
        <source>Scan time \[s]</source>
        <translation>Scanzeit [s]</translation>
    </message>
    <message>
        <source>Minimum range \[m]</source>
        <translation>Minimale Entfernung [m]</translation>
    </message>
    <message>
        <source>Maximum range \[m]</source>
        <translation>Maximale Entfernung [m]</translation>
    </message>
    <message>
        <source>Number of range measurements</source>
        <translation>Anzahl der Entfernungsmessungen</translation>
    </message>
    <message>
        <source>Number of intensity measurements</source>
        <translation>Anzahl der Intensitätsmessungen</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Battery voltage</source>
        <translation>Batteriespannung</translation>
    </message>
    <message>
        <source>Charging current</source>
        <translation>Ladestrom</translation>
    </message>
    <message>
        <source>Battery 1 Temp</source>
        <translation>Temperatur Batterie 1</translation>
    </message>
    <message>
        <source>Battery 2 Temp</source>
        <translation>Temperatur Batterie 2</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Clear error</source>
        <translation>Fehler löschen</translation>
    </message>
</context>
</TS>
