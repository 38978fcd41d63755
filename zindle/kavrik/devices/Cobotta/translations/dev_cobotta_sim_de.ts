<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>cobotta::CobottaClient</name>
    <message>
        <source>Status data: %1</source>
        <translation>Statusdaten: %1</translation>
    </message>
    <message>
        <source>Program list:
%1</source>
        <translation>Programmliste:
%1</translation>
    </message>
</context>
</TS>
