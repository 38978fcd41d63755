<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>kavrik::units::custom::pythonscript::Config</name>
    <message>
        <source>Python (*.py)</source>
        <translation>Python-Dateien (*.py)</translation>
    </message>
</context>
</TS>