<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>kavrik::units::custom::PythonUnit</name>
    <message>
        <source>The Python sub-interpreter could not be created</source>
        <translation>Der Python-Interpreter des Blocks konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>Script interrupted: the run was terminated</source>
        <translation>Skript unterbrochen: Der Programmlauf wurde beendet</translation>
    </message>
    <message>
        <source>No script</source>
        <translation>Kein Skript</translation>
    </message>
    <message>
        <source>%1 connector %2 out of range</source>
        <translation>%1: Anschluss %2 außerhalb des gültigen Bereichs</translation>
    </message>
</context>
</TS>
