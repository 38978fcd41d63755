<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>factory::FactoryClient</name>
    <message>
        <source>%1 : no &quot;robotstates&quot; array in the reply
%2</source>
        <translation>%1: kein Array „robotstates“ in der Antwort
%2</translation>
    </message>
    <message>
        <source>Response from %1
%2</source>
        <translation>Antwort von %1
%2</translation>
    </message>
    <message>
        <source>Robotstate data: %1</source>
        <translation>Daten des Roboterzustands: %1</translation>
    </message>
</context>
</TS>
