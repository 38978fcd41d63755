/* @=device[type="Modbus Communication"].config[name="baudRate"].value@ */ UART_BAUD_38400 /* @ */
