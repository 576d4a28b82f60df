// Picture data is whole up to its format's end, and no cut of it is.
#include "WholePicture.h"
#include "LabelPictureCases.h"

#include <gtest/gtest.h>

using namespace cave;

TEST(WholePicture, EachFormatIsWholeOnlyWhenItRunsToItsEnd)
{
    for (const test::LabelPictureCase& c : test::labelPictureCases()) {
        // Files that are no picture at all are left to the decoder, which refuses them.
        const bool picture = !c.file.startsWith(QLatin1String("empty")) && !c.file.startsWith(QLatin1String("text"));
        EXPECT_EQ(isWholePicture(c.bytes), c.prints || !picture) << c.file.toStdString();
        if (!c.prints || c.file == QLatin1String("trailing.jpg"))
            continue;
        // Every cut past the signature, up to the last byte.
        const qsizetype step = std::max<qsizetype>(1, c.bytes.size() / 200);
        for (qsizetype length = 8; length < c.bytes.size(); length += length + step < c.bytes.size() ? step : 1)
            EXPECT_FALSE(isWholePicture(c.bytes.left(length))) << c.file.toStdString() << " cut at " << length;
    }
}
