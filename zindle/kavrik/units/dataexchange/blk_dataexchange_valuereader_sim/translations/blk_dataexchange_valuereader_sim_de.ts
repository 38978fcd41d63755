<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>kavrik::units::dataexchange::ValueReader</name>
    <message>
        <source>Value Reader: line %1 of &quot;%2&quot; is longer than %3 bytes and is skipped</source>
        <translation>Werte lesen: Zeile %1 von „%2“ ist länger als %3 Byte und wird übersprungen</translation>
    </message>
</context>
</TS>
