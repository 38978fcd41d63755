<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>plugin::gui::VariableInputOutputDialog</name>
    <message>
        <source>Number of inputs:</source>
        <translation>Anzahl der Eingänge:</translation>
    </message>
    <message>
        <source>Number of outputs:</source>
        <translation>Anzahl der Ausgänge:</translation>
    </message>
    <message>
        <source>Change number of inputs</source>
        <translation>Anzahl der Eingänge ändern</translation>
    </message>
    <message>
        <source>Change number of outputs</source>
        <translation>Anzahl der Ausgänge ändern</translation>
    </message>
</context>
<context>
    <name>plugin::gui::widgets::ValueEdit</name>
    <message>
        <source>n/a</source>
        <translation>k. A.</translation>
    </message>
</context>
</TS>
