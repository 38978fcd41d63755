<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>tessil::PluginLoader</name>
    <message>
        <source>Loading symbol &quot;%1&quot; from &quot;%2&quot;</source>
        <translation>Das Symbol „%1“ wird aus „%2“ geladen</translation>
    </message>
</context>
</TS>
