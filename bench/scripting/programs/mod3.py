def main():
    total = 0.0
    for i in range(1, 10000001):
        total = total + i % 3
    print("%.0f" % total)


main()
