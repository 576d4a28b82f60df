function DrinkAdvice(StartYear, EndYear, Year: Integer): String;
begin
  if (StartYear = 0) and (EndYear = 0) then
    Result := ''
  else if (StartYear > 0) and (Year < StartYear) then
    Result := 'Too young: keep it until ' + IntToStr(StartYear)
  else if (EndYear > 0) and (Year > EndYear) then
    Result := 'Past its window: drink it soon'
  else
    Result := 'Ready to drink';
end;
