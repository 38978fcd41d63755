<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>canvo::sdf::ActorTypeRegistry</name>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Battery voltage</source>
        <translation>Akkuspannung</translation>
    </message>
    <message>
        <source>Charging current</source>
        <translation>Ladestrom</translation>
    </message>
    <message>
        <source>Battery 1 Temp</source>
        <translation>Temperatur Akku 1</translation>
    </message>
    <message>
        <source>Battery 2 Temp</source>
        <translation>Temperatur Akku 2</translation>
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
</context>
<context>
    <name>rovalogui::PositionView</name>
    <message>
        <source>Position %1, axis %2: speed</source>
        <translation>Position %1, Achse %2: Geschwindigkeit</translation>
    </message>
</context>
<context>
    <name>rovalogui::WorldView</name>
    <message>
        <source>No simulated robot is connected.
Connect the robot at the address &quot;sim&quot;.</source>
        <translation>Es ist kein simulierter Roboter verbunden.
Verbinden Sie den Roboter unter der Adresse „sim“.</translation>
    </message>
    <message>
        <source>x %1 m   y %2 m   heading %3°</source>
        <translation>x %1 m   y %2 m   Richtung %3°</translation>
    </message>
    <message>
        <source>   bumper pressed</source>
        <translation>   Stoßsensor gedrückt</translation>
    </message>
    <message>
        <source>Standard room</source>
        <translation>Standardraum</translation>
    </message>
</context>
</TS>
