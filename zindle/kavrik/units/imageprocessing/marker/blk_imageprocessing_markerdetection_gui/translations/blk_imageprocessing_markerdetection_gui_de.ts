<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TYK GmbH Marker Detection</name>
    <message>
        <source>Generate markers</source>
        <translation>Marker erzeugen</translation>
    </message>
    <message>
        <source>Visualize marker positions</source>
        <translation>Markerpositionen anzeigen</translation>
    </message>
    <message>
        <source>Show threshold image</source>
        <translation>Schwellwertbild anzeigen</translation>
    </message>
    <message>
        <source>Fixed</source>
        <translation>Fest</translation>
    </message>
    <message>
        <source>Adaptiv</source>
        <translation>Adaptiv</translation>
    </message>
    <message>
        <source>Parameter 1</source>
        <translation>Parameter 1</translation>
    </message>
    <message>
        <source>Parameter 2</source>
        <translation>Parameter 2</translation>
    </message>
    <message>
        <source>Preparation</source>
        <translation>Vorbereitung</translation>
    </message>
    <message>
        <source>Configure your printer.</source>
        <translation>Richten Sie Ihren Drucker ein.</translation>
    </message>
    <message>
        <source>Setup printer...</source>
        <translation>Drucker einrichten...</translation>
    </message>
    <message>
        <source>Print marker IDs. Prefix:</source>
        <translation>Marker-IDs drucken. Präfix:</translation>
    </message>
    <message>
        <source>Marker selection</source>
        <translation>Markerauswahl</translation>
    </message>
    <message>
        <source>You can select up to %1 markers.</source>
        <translation>Sie können bis zu %1 Marker auswählen.</translation>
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
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>The page has been sent to the printer.</source>
        <translation>Die Seite wurde an den Drucker gesendet.</translation>
    </message>
    <message>
        <source>Print more markers</source>
        <translation>Weitere Marker drucken</translation>
    </message>
</context>
</TS>
