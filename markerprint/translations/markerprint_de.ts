<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>markerprint::ConfigPrinterPage</name>
    <message>
        <source>Setup printer...</source>
        <translation>Drucker einrichten...</translation>
    </message>
    <message>
        <source>Print marker IDs. Prefix:</source>
        <translation>Marker-Nummern drucken. Präfix:</translation>
    </message>
    <message>
        <source>Preparation</source>
        <translation>Vorbereitung</translation>
    </message>
    <message>
        <source>Configure your printer.</source>
        <translation>Richten Sie Ihren Drucker ein.</translation>
    </message>
</context>
<context>
    <name>markerprint::FinishPage</name>
    <message>
        <source>Generate more markers</source>
        <translation>Weitere Marker erzeugen</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Your markers have been save in %1.</source>
        <translation>Ihre Marker wurden in %1 gespeichert.</translation>
    </message>
</context>
<context>
    <name>markerprint::SelectMarkersPage</name>
    <message>
        <source>Print marker IDs. Prefix:</source>
        <translation>Marker-Nummern drucken. Präfix:</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Marker selection</source>
        <translation>Auswahl der Marker</translation>
    </message>
    <message>
        <source>Available markers:</source>
        <translation>Verfügbare Marker:</translation>
    </message>
    <message>
        <source>Selected markers:</source>
        <translation>Ausgewählte Marker:</translation>
    </message>
    <message>
        <source>Save markers</source>
        <translation>Marker speichern</translation>
    </message>
    <message>
        <source>These markers could not be written to %1: %2</source>
        <translation>Diese Marker konnten nicht nach %1 geschrieben werden: %2</translation>
    </message>
</context>
</TS>
