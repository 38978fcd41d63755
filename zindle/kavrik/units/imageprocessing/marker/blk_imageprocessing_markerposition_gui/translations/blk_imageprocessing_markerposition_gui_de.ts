<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TYK GmbH Marker Position</name>
    <message>
        <source>Visualize marker position</source>
        <translation>Markerposition anzeigen</translation>
    </message>
    <message>
        <source>Marker ID</source>
        <translation>Marker-ID</translation>
    </message>
</context>
</TS>
