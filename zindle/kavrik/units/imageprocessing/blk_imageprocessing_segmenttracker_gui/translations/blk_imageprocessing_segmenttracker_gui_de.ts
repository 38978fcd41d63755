<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TYK GmbH SegmentTracker</name>
    <message>
        <source>Initialization</source>
        <translation>Initialisierung</translation>
    </message>
    <message>
        <source>Minimum area [pixel]</source>
        <translation>Mindestfläche [Pixel]</translation>
    </message>
    <message>
        <source>Maximum area</source>
        <translation>Höchstfläche</translation>
    </message>
    <message>
        <source>Image center</source>
        <translation>Bildmitte</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
</context>
</TS>
