def main():
    s = ""
    for i in range(10000):
        s = s + "abcdefghij"
    s = s + "needle"
    count = 0
    for i in range(len(s)):
        if s[i:i + 1] == "e":
            count = count + 1
    print(str(count) + " " + str(s.find("needle") + 1))


main()
