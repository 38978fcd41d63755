<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TYK GmbH Segment Extractor</name>
    <message>
        <source>Minimum area</source>
        <translation>Mindestfläche</translation>
    </message>
    <message>
        <source>Selected segment</source>
        <translation>Gewähltes Segment</translation>
    </message>
</context>
</TS>
