<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TYK GmbH Colorspace Conversion</name>
    <message>
        <source>Color space</source>
        <translation>Farbraum</translation>
    </message>
</context>
</TS>
