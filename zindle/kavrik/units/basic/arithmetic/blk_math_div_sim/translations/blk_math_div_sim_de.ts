<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>kavrik::units::basic::arithmetic::Division</name>
    <message>
        <source>Division by zero!</source>
        <translation>Division durch Null!</translation>
    </message>
</context>
</TS>
