<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>kavrik::units::basic::arithmetic::Modulo</name>
    <message>
        <source>Modulo by zero!</source>
        <translation>Modulo durch Null!</translation>
    </message>
</context>
</TS>
