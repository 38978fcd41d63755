<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TYK GmbH Line Detector</name>
    <message>
        <source>Threshold</source>
        <translation>Schwellwert</translation>
    </message>
    <message>
        <source>Search start</source>
        <translation>Suchbeginn</translation>
    </message>
    <message>
        <source>Search height</source>
        <translation>Suchhöhe</translation>
    </message>
</context>
</TS>
