<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>rovalo::IndexedInputs</name>
    <message>
        <source>The robot reported %1 values for &quot;%2&quot;; those past the tenth are ignored.</source>
        <translation>Der Roboter hat %1 Werte für „%2“ gemeldet; die Werte nach dem zehnten werden nicht beachtet.</translation>
    </message>
</context>
<context>
    <name>rovalo::MyDorazoz4</name>
    <message>
        <source>The fleet command &quot;%1&quot; has an ACTION with a blank or a control character; it is not sent.</source>
        <translation>Der Flottenbefehl „%1“ hat eine ACTION mit einem Leerzeichen oder einem Steuerzeichen; er wird nicht gesendet.</translation>
    </message>
</context>
<context>
    <name>rovalo::PowerParts</name>
    <message>
        <source>The robot reports charger %1, which has no variables; its values are ignored.</source>
        <translation>Der Roboter meldet das Ladegerät %1, für das es keine Variablen gibt; seine Werte werden nicht beachtet.</translation>
    </message>
</context>
<context>
    <name>rovalo::ToolParts</name>
    <message>
        <source>The stored arm position &quot;pos%1&quot; holds %2 values instead of at most nine pairs; only its first whole pairs of at most nine are sent.</source>
        <translation>Die gespeicherte Armstellung „pos%1“ enthält %2 Werte statt höchstens neun Paaren; gesendet werden nur ihre ersten vollständigen Paare, höchstens neun.</translation>
    </message>
</context>
</TS>
