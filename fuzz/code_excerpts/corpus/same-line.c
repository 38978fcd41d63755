S
/* @S */ /* S@ */ x /* @S */ never closed