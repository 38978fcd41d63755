<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TYK GmbH Calibration</name>
    <message>
        <source>Load</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Load camera calibration</source>
        <translation>Kamerakalibrierung laden</translation>
    </message>
    <message>
        <source>Generate...</source>
        <translation>Erzeugen...</translation>
    </message>
    <message>
        <source>Start camera calibration program</source>
        <translation>Kamerakalibrierprogramm starten</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Remove all camera calibrations</source>
        <translation>Alle Kamerakalibrierungen entfernen</translation>
    </message>
    <message>
        <source>Load calibration(s)</source>
        <translation>Kalibrierung(en) laden</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>At most %1 camera calibrations (image sizes) can be stored; with these files there would be %2. Nothing was loaded.</source>
        <translation>Es können höchstens %1 Kamerakalibrierungen (Bildgrößen) gespeichert werden; mit diesen Dateien wären es %2. Es wurde nichts geladen.</translation>
    </message>
</context>
</TS>
