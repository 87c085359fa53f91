/* ex04_printf.c - iesire formatata cu printf si citire cu scanf */
#include <stdio.h>

int main(void)
{
    int n = 255;
    double x = 3.14159265;
    const char *s = "C";
    int varsta = 0;

    printf("[%d] [%5d] [%-5d] [%05d]\n", n, n, n, n);
    printf("hexazecimal %x, HEX %X, octal %o\n", n, n, n);
    printf("[%f] [%.2f] [%10.3f] [%e] [%g]\n", x, x, x, x, x);
    printf("caracter [%c], sir [%s], sir pe 6 coloane [%6s]\n", 'A', s, s);
    printf("procent: 100%%\n");
    printf("adresa variabilei n: %p\n", (void *)&n);

    /* printf nu verifica tipurile la compilare decat prin avertismente:
       printf("%d", x) ar fi comportament nedefinit. */

    printf("\nCati ani ai? ");
    fflush(stdout);
    if (scanf("%d", &varsta) == 1) {
        printf("Peste 10 ani vei avea %d ani.\n", varsta + 10);
    } else {
        /* scanf intoarce numarul de valori citite: 0 la text, EOF la sfarsit */
        printf("\nNu am citit un numar; scanf a intors altceva decat 1.\n");
    }
    return 0;
}
