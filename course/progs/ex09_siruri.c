/* ex09_siruri.c - siruri de caractere in C: tablouri de char terminate cu '\0' */
#include <ctype.h>
#include <stdio.h>
#include <string.h>

static void inverseaza(char *s)
{
    size_t i, j;
    if (*s == '\0') {
        return;
    }
    for (i = 0, j = strlen(s) - 1; i < j; i++, j--) {
        char t = s[i];
        s[i] = s[j];
        s[j] = t;
    }
}

int main(void)
{
    char nume[20] = "Ada";
    char salut[64];
    char copie[20];
    const char *text = "Limbajul C a aparut in 1972";
    int vocale = 0;
    size_t i;

    printf("nume = \"%s\": strlen = %u, sizeof = %u\n", nume, (unsigned)strlen(nume), (unsigned)sizeof nume);

    strcpy(copie, nume);               /* copie = nume ar fi o eroare de compilare */
    strncat(copie, " Lovelace", sizeof copie - strlen(copie) - 1);
    printf("dupa strncat: \"%s\"\n", copie);

    snprintf(salut, sizeof salut, "Salut, %s! Ai %d litere.", nume, (int)strlen(nume));
    printf("%s\n", salut);

    printf("strcmp(\"abc\", \"abd\") = %d (negativ: primul e mai mic)\n", strcmp("abc", "abd") < 0 ? -1 : 1);
    printf("strstr gaseste \"C\" la pozitia %d\n", (int)(strstr(text, "C") - text));

    for (i = 0; text[i] != '\0'; i++) {
        if (strchr("aeiouAEIOU", text[i]) != NULL) {
            vocale++;
        }
    }
    printf("\"%s\" are %d vocale\n", text, vocale);

    inverseaza(copie);
    printf("inversat: \"%s\"\n", copie);
    for (i = 0; copie[i]; i++) {
        copie[i] = (char)toupper((unsigned char)copie[i]);
    }
    printf("cu majuscule: \"%s\"\n", copie);
    return 0;
}
