<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>kavrik::units::dataexchange::udp::UdpBlock</name>
    <message>
        <source>The unit of type &quot;%1&quot; names the UDP variable &quot;%2&quot;, which no UDP device has (frame and port are 0 to 9); it neither reads nor writes in this run.</source>
        <translation>Der Block vom Typ „%1“ nennt die UDP-Variable „%2“, die kein UDP-Gerät hat (Rahmen und Portnummer sind 0 bis 9); er liest und schreibt in diesem Programmlauf nicht.</translation>
    </message>
</context>
</TS>
