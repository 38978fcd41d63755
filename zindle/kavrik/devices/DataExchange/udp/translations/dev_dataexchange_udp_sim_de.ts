<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>dataexchange::udp::Com</name>
    <message>
        <source>Bind address %1 is no numeric address</source>
        <translation>Die Bindeadresse %1 ist keine numerische Adresse</translation>
    </message>
</context>
</TS>
