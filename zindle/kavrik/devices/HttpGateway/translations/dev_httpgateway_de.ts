<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>httpgateway::DeviceLog</name>
    <message>
        <source>%1 | %2</source>
        <translation>%1 | %2</translation>
    </message>
</context>
<context>
    <name>httpgateway::GatewayAddress</name>
    <message>
        <source>no host given</source>
        <translation>kein Host angegeben</translation>
    </message>
    <message>
        <source>the host may not hold &quot;%1&quot;</source>
        <translation>der Host darf „%1“ nicht enthalten</translation>
    </message>
    <message>
        <source>the port must be a number from 1 to 65535</source>
        <translation>die Portnummer muss eine Zahl von 1 bis 65535 sein</translation>
    </message>
    <message>
        <source>the host is no valid host name</source>
        <translation>der Host ist kein gültiger Hostname</translation>
    </message>
    <message>
        <source>No requests to &quot;%1&quot;: %2</source>
        <translation>Keine Anfragen an „%1“: %2</translation>
    </message>
</context>
<context>
    <name>httpgateway::GatewayReply</name>
    <message>
        <source>%1 JSON error: %2 %3
%4</source>
        <translation>%1 JSON-Fehler: %2 %3
%4</translation>
    </message>
    <message>
        <source>%1 Failed with reason: %2</source>
        <translation>%1 fehlgeschlagen mit dem Grund: %2</translation>
    </message>
</context>
<context>
    <name>httpgateway::GatewayRequest</name>
    <message>
        <source>reply body larger than 1 MiB, transfer aborted</source>
        <translation>Antwort größer als 1 MiB, Übertragung abgebrochen</translation>
    </message>
    <message>
        <source>no complete reply within %1 ms, request aborted</source>
        <translation>keine vollständige Antwort innerhalb von %1 ms, Anfrage abgebrochen</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>%1 missed the deadline of %2 requests in a row: the gateway is lost</source>
        <translation>%1 hat bei %2 Anfragen nacheinander die Frist verpasst: Das Gateway gilt als verloren</translation>
    </message>
</context>
</TS>
